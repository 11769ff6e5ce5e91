namespace content {}
